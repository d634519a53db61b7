// Small helpers of every window: a control made with its program name as
// objectName and its accessible name, a handler run by a menu item or a
// button, and a std::string as a QString.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QString>
#include <string>
#include <utility>

namespace dw {

template <typename W, typename... Args>
W* Named(const QString& name, const QString& accessible, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

// Runs the receiver's handler whenever the menu item (or its shortcut) is
// chosen, or the button is clicked.
template <typename T>
void OnTriggered(QAction* item, T* receiver, void (T::*handler)()) {
    QObject::connect(item, &QAction::triggered, receiver, [receiver, handler] { (receiver->*handler)(); });
}
template <typename T>
void OnClicked(QAbstractButton* button, T* receiver, void (T::*handler)()) {
    QObject::connect(button, &QAbstractButton::clicked, receiver, [receiver, handler] { (receiver->*handler)(); });
}

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace dw
