#pragma once
// Stands in for the user of every screen that one screen opens through ShowModal, while the
// recorder lives: the screen shown is handed to `user`, which does what the user does there and
// returns the result; without `user` it is closed at once (QDialog::Rejected). Screens opened
// by any other screen are shown as usual (or by an older recorder of theirs). Header only: it
// needs the screen kit, which only screen tests link.

#include "modal_seam.h"

#include <QDialog>
#include <functional>
#include <utility>

class QWidget;

class ModalRecorder {
public:
    using User = std::function<int(QDialog &)>;
    explicit ModalRecorder(const QWidget *screen, User user = {})
        : m_screen(screen), m_user(std::move(user)) {
        m_previous = SetModalHook([this](QWidget *caller, QDialog *dialog) {
            if (caller != m_screen) return m_previous ? m_previous(caller, dialog) : dialog->exec();
            return m_user ? m_user(*dialog) : static_cast<int>(QDialog::Rejected);
        });
    }
    ~ModalRecorder() { SetModalHook(std::move(m_previous)); }
    ModalRecorder(const ModalRecorder &) = delete;
    ModalRecorder &operator=(const ModalRecorder &) = delete;

private:
    const QWidget *m_screen;
    User m_user;
    ModalHook m_previous;
};
