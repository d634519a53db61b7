// The text editor window: a text to stamp on the page line by line.
#pragma once

#include <QTextEdit>
#include <QWidget>

namespace dw {

class TextEd : public QWidget {
    Q_OBJECT
public:
    explicit TextEd(QWidget* parent);
    QTextEdit* RichTextBox1;
};

}  // namespace dw
