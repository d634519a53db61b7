#include "text/ui/TextEd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "ground/core/KeyCodes.h"
#include "ground/core/Numbers.h"
#include "ground/ui/Named.h"
#include "ground/ui/TextBoxes.h"
#include "text/core/LabelTyping.h"

namespace dw {

TextEd::TextEd(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TextEd");
    setWindowTitle("Text Editor");
    setAccessibleName("Text Editor");
    RichTextBox1 = Named<TextBox>("RichTextBox1", "Text", this);
    RichTextBox1->setAcceptRichText(false);
    // Tab goes on to the next control, as in every other window: a label's
    // text needs no tab characters.
    RichTextBox1->setTabChangesFocus(true);
    RichTextBox1->setFont(QFont("MS Sans Serif", 18));
    RichTextBox1->installEventFilter(this);

    LengthLabel = new QLabel("Line Length", this);
    LengthLabel->setObjectName("LengthLabel");
    Length = Named<QLineEdit>("Length", "Line Length", "30", this);
    Length->setMaximumWidth(80);
    LengthLabel->setBuddy(Length);

    auto button = [this](const char* name, const char* caption, void (TextEd::*handler)()) {
        auto* b = Named<QPushButton>(name, caption, caption, this);
        OnClicked(b, this, handler);
        return b;
    };
    Command1 = button("Command1", "OK", &TextEd::Command1_Click);
    Command2 = button("Command2", "Cancel", &TextEd::Command2_Click);
    Command3 = button("Command3", "Clear", &TextEd::Command3_Click);

    auto* row = new QHBoxLayout;
    row->addWidget(LengthLabel);
    row->addWidget(Length);
    row->addStretch();
    row->addWidget(Command1);
    row->addWidget(Command2);
    row->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichTextBox1);
    layout->addLayout(row);
    resize(520, 340);
}

void TextEd::Attach(LabelState state, std::function<void()> stamped) {
    state_.emplace(state);
    stamped_ = std::move(stamped);
}

LabelText TextEd::BoxText() const {
    // The document's own characters: its plain-text form would turn a
    // no-break space into a space, where the wrap may break.
    const std::u32string held = RichTextBox1->document()->toRawText().toStdU32String();
    LabelText text;
    text.reserve(held.size());
    for (char32_t c : held) {
        // Paragraph and line breaks, and the marks where a frame begins and
        // ends, are line ends.
        if (c == U'\u2029' || c == U'\u2028' || c == U'\ufdd0' || c == U'\ufdd1' || c == U'\n') {
            text += U"\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

void TextEd::Command1_Click() {
    if (state_) {
        const double length = LeadingNumber(Length->text().toStdString());
        StampEditorText(state_->page.PageDots, state_->text, state_->sixKey.SixKeyMode, BoxText(), length);
        // One redraw for the whole text: nothing is painted before the
        // handler ends, so a redraw per line or per glyph would show the same.
        if (stamped_) stamped_();
    }
    hide();
}

void TextEd::Command2_Click() { hide(); }

void TextEd::Command3_Click() { RichTextBox1->clear(); }

bool TextEd::eventFilter(QObject* watched, QEvent* event) {
    const bool sixKey = state_ && state_->sixKey.SixKeyMode;
    const QEvent::Type type = event->type();
    if (watched == RichTextBox1 && sixKey && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress) {
            return RichTextBox1_Key(key->key(), ShiftStateFromQt(key->modifiers().toInt()), key->text());
        }
        if (!key->isAutoRepeat()) {
            RichTextBox1_KeyUp(KeyCodeFromQt(key->key()), ShiftStateFromQt(key->modifiers().toInt()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TextEd::RichTextBox1_Key(int qtKey, int shift, const QString& text) {
    SixKeyEntry& sixKey = state_->sixKey;
    // The key-down: a key that joins a chord whose character is on show
    // acts as Backspace, taking that character away.
    const int acted = TextBoxChordKeyDown(sixKey, KeyCodeFromQt(qtKey), RichTextBox1->document()->isEmpty());
    if (acted == kKeyBackspace) Backspace();
    const std::u32string typed = KeyPressCodes(qtKey, shift, text.toStdU32String());
    // A key that types nothing (an arrow, Delete, a function key) is the
    // box's own, unless it acted as Backspace.
    if (typed.empty()) return acted == kKeyBackspace;
    for (size_t i = 0; i < typed.size(); ++i) {
        // The key press: the chord's character takes the typed one's place.
        const int code = ChordKeyPress(sixKey, ChordPlace::TextBox);
        if (code == kKeyReturn) {
            RichTextBox1->insertPlainText("\n");
        } else if (code == kKeyTab || (code > 31 && code != 127)) {
            const char32_t c = static_cast<char32_t>(code);
            RichTextBox1->insertPlainText(QString::fromUcs4(&c, 1));
        }
        // 0 types nothing, and Backspace has already acted at the key-down.
    }
    // With Ctrl held the box still gets its own shortcuts (copy, paste, undo).
    return !(shift & 2) || acted == kKeyBackspace;
}

void TextEd::RichTextBox1_KeyUp(int keyCode, int shift) { TextBoxChordKeyUp(state_->sixKey, keyCode, shift); }

void TextEd::Backspace() {
    QTextCursor cursor = RichTextBox1->textCursor();
    cursor.deletePreviousChar();
    RichTextBox1->setTextCursor(cursor);
}

}  // namespace dw
