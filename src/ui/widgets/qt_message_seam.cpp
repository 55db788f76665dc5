#include "qt_message_seam.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTranslator>

namespace {
QMessageBox::Icon toIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The window a box belongs over: the modal dialog in front, else the window the user works in.
QWidget *parentWindow() {
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// Shows a box in front of every window of the program and waits for its answer. A box without
// a window to belong to (none is active) stays on top, so that a window beside the dialogs,
// such as the plot, never hides it.
int execOnTop(QMessageBox &box) {
    // The modality first: setting it afterwards drops the stay-on-top flag.
    box.setWindowModality(Qt::ApplicationModal);
    if (!box.parentWidget()) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.raise();
    box.activateWindow();
    return box.exec();
}

// Messages separate their lines with carriage returns; Qt labels break only on line feeds.
QString displayText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

void QtMessageSeam::message(const QString &caption, const QString &text, MsgIcon icon) {
    QMessageBox box(toIcon(icon), caption, displayText(text), QMessageBox::Ok, parentWindow());
    execOnTop(box);
}

bool QtMessageSeam::askYesNo(const QString &caption, const QString &text) {
    QMessageBox box(QMessageBox::Question, caption, displayText(text),
                    QMessageBox::Yes | QMessageBox::No, parentWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    return execOnTop(box) == QMessageBox::Yes;
}

bool QtMessageSeam::askOkCancel(const QString &caption, const QString &text) {
    QMessageBox box(QMessageBox::Question, caption, displayText(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parentWindow());
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    return execOnTop(box) == QMessageBox::Ok;
}

QString QtMessageSeam::openFile(const QString &caption, const QString &dir, const QString &filter) {
    return QFileDialog::getOpenFileName(parentWindow(), caption, dir, filter);
}

QString QtMessageSeam::saveFile(const QString &caption, const QString &dir, const QString &filter) {
    return QFileDialog::getSaveFileName(parentWindow(), caption, dir, filter);
}

bool QtMessageSeam::chooseColor(QColor &color) {
    const QColor chosen = QColorDialog::getColor(color, parentWindow());
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
}

bool LoadQtTranslation() {
    static QTranslator *installed = nullptr;
    if (installed) return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

QPrinter &ProgramPrinter() {
    // Made once and kept until the process ends: destroying a printer after the
    // application object is gone is not safe.
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool QtMessageSeam::printerSetup() {
    QPrintDialog dialog(&ProgramPrinter(), parentWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtMessageSeam::printerAvailable() {
    return ProgramPrinter().outputFormat() == QPrinter::PdfFormat ||
           !QPrinterInfo::availablePrinterNames().isEmpty();
}

void QtMessageSeam::notify(const QString &text) {
    // In the main window's status bar, below the screen in use, with the time it happened so
    // that a second save reads as a new one.
    constexpr int kShownMs = 10000;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<QMainWindow *>(w)) {
            main->statusBar()->showMessage(
                text + QStringLiteral("　") +
                    QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                kShownMs);
            return;
        }
}
