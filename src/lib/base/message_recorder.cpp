/*
 * Records each call on the message seam as an entry of kind, caption and text, and answers from
 * queues filled beforehand. An empty queue answers No or Cancel, an empty path or no colour.
 * Notices go to their own list rather than the entries.
 */
#include "message_recorder.h"

MessageRecorder::MessageRecorder() {
    // From construction on, messages go to this recorder.
    InstallSeam(this);
}

MessageRecorder::~MessageRecorder() {
    // Uninstalls only while still current, so a seam installed later stays in place.
    if (&Seam() == this) InstallSeam(nullptr);
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const Entry &e : entries)
        out << e.text;
    return out;
}

bool MessageRecorder::nextAnswer() {
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

void MessageRecorder::message(const QString &caption, const QString &text, MsgIcon) {
    entries.append({Kind::Message, caption, text});
}

bool MessageRecorder::askYesNo(const QString &caption, const QString &text) {
    entries.append({Kind::YesNo, caption, text});
    return nextAnswer();
}

bool MessageRecorder::askOkCancel(const QString &caption, const QString &text) {
    entries.append({Kind::OkCancel, caption, text});
    return nextAnswer();
}

QString MessageRecorder::openFile(const QString &caption, const QString &dir, const QString &) {
    // The directory is recorded as the entry's text; the filter is not recorded.
    entries.append({Kind::OpenFile, caption, dir});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString MessageRecorder::saveFile(const QString &caption, const QString &dir, const QString &) {
    entries.append({Kind::SaveFile, caption, dir});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

bool MessageRecorder::chooseColor(QColor &color) {
    // The colour's name before the dialog is recorded; the colour changes only when a scripted one
    // is queued.
    entries.append({Kind::Color, QString(), color.name()});
    if (m_colors.isEmpty()) return false;
    color = m_colors.dequeue();
    return true;
}

bool MessageRecorder::printerSetup() {
    entries.append({Kind::Printer, QString(), QString()});
    return nextAnswer();
}
