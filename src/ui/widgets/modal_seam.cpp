/*
 * Runs every modal screen through one static hook, falling back to exec() while that hook is
 * empty.
 */
#include "modal_seam.h"

#include <QDialog>

#include <utility>

namespace {
ModalHook &hook() {
    static ModalHook h;
    return h;
}
} // namespace

int ShowModal(QWidget *caller, QDialog *dialog) {
    if (hook()) return hook()(caller, dialog);
    return dialog->exec();
}

ModalHook SetModalHook(ModalHook h) {
    return std::exchange(hook(), std::move(h));
}
