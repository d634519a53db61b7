// The program's multi-line text boxes. Each takes a paste or a drop only when
// it carries some data: with no program owning the clipboard (the program that
// copied last has ended, or the desktop session has just begun) a paste hands
// the box data of no format at all, and the toolkit's own text boxes read the
// first format of that empty list, which ends the program.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace dw {

template <typename Box>
class PasteGuarded : public Box {
public:
    using Box::Box;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && !source->formats().isEmpty() && Box::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (source && !source->formats().isEmpty()) Box::insertFromMimeData(source);
    }
};

using TextBox = PasteGuarded<QTextEdit>;
using PlainTextBox = PasteGuarded<QPlainTextEdit>;

}  // namespace dw
