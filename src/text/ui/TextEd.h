// The text editor window: a longer label written as ordinary text, shown in
// the label font, word-wrapped at a line length and stamped onto the page at
// the text cursor line under line. Six-key chords work in its text box.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <optional>

#include "page/core/PageOfDots.h"
#include "text/core/SixKeyChords.h"
#include "text/core/TextCursor.h"

namespace dw {

// What labels are typed into: the page, the text cursor and six-key entry.
struct LabelState {
    PageOfDots& page;
    TextCursor& text;
    SixKeyEntry& sixKey;
};

class TextEd : public QWidget {
    Q_OBJECT
public:
    explicit TextEd(QWidget* parent);

    // Connects the window to the page, the text cursor and six-key entry.
    // `stamped` runs once the text is on the page (the page is shown again and
    // the cursor marker follows).
    void Attach(LabelState state, std::function<void()> stamped);

    // The characters the box holds, a no-break space included, with a CR LF
    // at every line break the user typed.
    LabelText BoxText() const;

    void Command1_Click();  // OK: wraps and stamps the text, then hides the window
    void Command2_Click();  // Cancel
    void Command3_Click();  // Clear

    QTextEdit* RichTextBox1;
    QLabel* LengthLabel;
    QLineEdit* Length;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Six-key entry in the box: true when the key was dealt with here.
    bool RichTextBox1_Key(int qtKey, int shift, const QString& text);
    void RichTextBox1_KeyUp(int keyCode, int shift);
    void Backspace();

    std::optional<LabelState> state_;
    std::function<void()> stamped_;
};

}  // namespace dw
