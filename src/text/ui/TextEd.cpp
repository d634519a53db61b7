#include "text/ui/TextEd.h"

#include <QVBoxLayout>

namespace dw {

TextEd::TextEd(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TextEd");
    setWindowTitle("Text Editor");
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setAccessibleName("Text");
    RichTextBox1->setAcceptRichText(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichTextBox1);
    resize(480, 320);
}

}  // namespace dw
