// Small helpers the chart window and the equation editor share.
#pragma once

#include <QString>
#include <string>
#include <utility>

namespace dw {

// A control with its program name as objectName and its accessible name.
template <typename W, typename... Args>
W* Named(const QString& name, const QString& accessible, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Sets a box's text only when it differs: like a text box, writing the text it
// holds runs no change handling.
template <typename Box>
void SetBoxText(Box* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

}  // namespace dw
