/*
 * Installs an application-wide event filter that saves a window's geometry to the settings file
 * when the program hides it and restores it when the program shows it. remembered decides which
 * objects qualify, and keyOf builds the key "windows/<objectName>", so two windows with the same
 * object name share one saved place. Each qualifying event opens its own settings object, which
 * writes when it goes out of scope. The filter never consumes an event.
 */
#include "window_memory.h"

#include "ui_settings.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>

namespace {
const QString kGroup = QStringLiteral("windows");

// A window of the program's own with a name to keep its place under.
bool remembered(const QObject *object) {
    const auto *w = qobject_cast<const QWidget *>(object);
    // A window without an object name has no key, so its place is never saved.
    if (!w || !w->isWindow() || w->objectName().isEmpty()) return false;
    if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
        w->windowType() == Qt::SplashScreen)
        return false;
    return !qobject_cast<const QMessageBox *>(w) && !qobject_cast<const QFileDialog *>(w) &&
           !qobject_cast<const QColorDialog *>(w) && !qobject_cast<const QProgressDialog *>(w) &&
           !w->inherits("QPrintDialog") && !w->inherits("QPageSetupDialog") &&
           !w->inherits("QPrintPreviewDialog");
}

QString keyOf(const QWidget *w) {
    return kGroup + QLatin1Char('/') + w->objectName();
}
} // namespace

WindowMemory::WindowMemory(QObject *parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

WindowMemory::~WindowMemory() {
    // Removed when the object goes, so the application no longer calls this filter.
    qApp->removeEventFilter(this);
}

bool WindowMemory::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    // Only the program's own showing and hiding: a window the user minimises keeps its place.
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() &&
        remembered(watched)) {
        auto *w = static_cast<QWidget *>(watched);
        const auto settings = UiSettings();
        if (type == QEvent::Show) {
            const QByteArray place = settings->value(keyOf(w)).toByteArray();
            // A window that was never saved keeps the placement it would get anyway.
            if (!place.isEmpty()) w->restoreGeometry(place);
        } else {
            settings->setValue(keyOf(w), w->saveGeometry());
        }
    }
    // Every event is passed on unchanged.
    return QObject::eventFilter(watched, event);
}
