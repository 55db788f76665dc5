#pragma once
// Every message box, question and file/colour/printer dialog of the program goes through
// the seam. The program installs the Qt implementation (QtMessageSeam); tests install a
// MessageRecorder that records what would have been shown and answers from a script.

#include <QColor>
#include <QString>

enum class MsgIcon { None, Information, Warning, Error, Question };

class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    // A message with an OK button.
    virtual void message(const QString &caption, const QString &text, MsgIcon icon) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString &caption, const QString &text) = 0;
    // An OK/Cancel question; true for OK.
    virtual bool askOkCancel(const QString &caption, const QString &text) = 0;
    // File dialogs: the chosen path, empty when cancelled.
    virtual QString openFile(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFile(const QString &caption, const QString &dir, const QString &filter) = 0;
    // Colour dialog: true and the colour set when the user chose one.
    virtual bool chooseColor(QColor &color) = 0;
    // The platform's printer set-up dialog; true when accepted.
    virtual bool printerSetup() = 0;
    // Whether printing can reach a printer (or the PDF file chosen in the printer set-up).
    virtual bool printerAvailable() { return true; }
    // A short notice that needs no answer and stops nothing (what was just saved), shown where
    // the user sees it without having to close it.
    virtual void notify(const QString &) {}
};

// The installed seam; never null once the program or a test has installed one. Installing
// nullptr puts back a silent seam that answers No/Cancel.
MessageSeam &Seam();
void InstallSeam(MessageSeam *seam);

// Shorthands used everywhere. The caption defaults to the program's caption.
void ShowMessage(const QString &text, const QString &caption = QString(),
                 MsgIcon icon = MsgIcon::Information);
bool AskYesNo(const QString &text, const QString &caption = QString());
bool AskOkCancel(const QString &text, const QString &caption = QString());
// A notice that something was done, for example "登録しました。" after a save.
void Notify(const QString &text);
// Asked when the user prints on a machine without a printer: Yes saves a PDF file instead.
inline const QString kAskNoPrinter =
    QStringLiteral("プリンタが見つかりません。\r\nPDFファイルに保存しますか？");
// The notice of a save.
inline const QString kNoticeSaved = QStringLiteral("登録しました。");
