#pragma once
// How one screen shows another until the user closes it. Every screen goes through this one
// seam, so a test can stand in for the user of the screens a given screen opens (tests/support's
// ModalRecorder) instead of each screen carrying a hook of its own.

#include <functional>

class QDialog;
class QWidget;

// Shows `dialog` modally for the screen `caller` and returns its result: QDialog::exec(), or
// what the hook in place returns.
int ShowModal(QWidget *caller, QDialog *dialog);

// Puts a hook in place of QDialog::exec() for every ShowModal and returns the hook it replaces;
// an empty hook puts exec() back. The hook may pass a call on to the one it replaced.
using ModalHook = std::function<int(QWidget *caller, QDialog *dialog)>;
ModalHook SetModalHook(ModalHook hook);
