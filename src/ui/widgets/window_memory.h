#pragma once
// Windows come back where the user left them: the place and size of every named window of the
// program is kept in the settings file (UiSettings, group "windows", by object name) when it
// is hidden and given back when it is shown again, also in the next run. Message boxes and
// Qt's own file, colour, print and progress dialogs keep Qt's placement.

#include <QObject>

class WindowMemory : public QObject {
public:
    // Watches every window of the application while it lives.
    explicit WindowMemory(QObject *parent = nullptr);
    ~WindowMemory() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
