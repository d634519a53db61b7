/*
 * Puts message boxes and file dialogs behind the Prompts interface in two ways: QtPrompts shows
 * real Qt dialogs over a parent window that SetParent can change, and ScriptedPrompts answers from
 * queues while recording each question in `asked`. Both map the program's icons, button sets and
 * answers onto their own side. QtPrompts first turns the program's "Description|patterns" filter
 * into Qt's name-filter form before each file dialog. ScriptedPrompts takes answers and files from
 * the front of its queues, so a test fills them in the order the code under test asks.
 */
#include "platform/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace dw {

namespace {

// PromptIcon::None leaves the switch and gives NoIcon.
QMessageBox::Icon ToQt(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information: return QMessageBox::Information;
        case PromptIcon::Exclamation: return QMessageBox::Warning;
        case PromptIcon::Critical: return QMessageBox::Critical;
        case PromptIcon::Question: return QMessageBox::Question;
        case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

PromptAnswer QtPrompts::ShowTitled(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                   const std::string& title) {
    // Starts as Ok, so a button value that no case matches still shows one Ok button.
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    switch (buttons) {
        case PromptButtons::Ok: set = QMessageBox::Ok; break;
        case PromptButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case PromptButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case PromptButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    }
    QMessageBox box(ToQt(icon), QString::fromStdString(title), QString::fromStdString(text), set, parent_);
    box.setObjectName("MessageBox");
    switch (box.exec()) {
        case QMessageBox::Yes: return PromptAnswer::Yes;
        case QMessageBox::No: return PromptAnswer::No;
        case QMessageBox::Cancel: return PromptAnswer::Cancel;
        // Any result other than Yes, No or Cancel becomes Ok for the Ok and OkCancel sets and
        // Cancel for the others; for example, a YesNo box closed without either button answers
        // Cancel.
        default: return buttons == PromptButtons::OkCancel || buttons == PromptButtons::Ok ? PromptAnswer::Ok
                                                                                          : PromptAnswer::Cancel;
    }
}

// Pieces are taken in pairs, description then patterns, so an unpaired last piece is dropped;
// "Text (*.txt)|*.txt;*.*" becomes "Text (*.txt *)".
std::string QtPrompts::QtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].trimmed().split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // In Qt's glob matching "*.*" needs a dot in the name, so it becomes "*" to match
            // every file.
            if (p == "*.*") p = "*";
        }
        // The description often names the patterns already: keep it as it is.
        const int paren = description.indexOf('(');
        // Everything from the first '(' is cut off and the list is rebuilt from the patterns
        // themselves.
        if (paren >= 0) description = description.left(paren).trimmed();
        filters << description + " (" + patterns.join(' ') + ")";
    }
    // Qt separates filters with ";;"; a filter with no complete pair gives "".
    return filters.join(";;").toStdString();
}

// Qt's dialog returns an empty string on cancel, which becomes "".
std::string QtPrompts::OpenFile(const std::string& filter) {
    return QFileDialog::getOpenFileName(parent_, "Open", QString(), QString::fromStdString(QtFilter(filter)))
        .toStdString();
}

std::string QtPrompts::SaveFile(const std::string& filter) {
    // The program asks "File Exists - Replace?" itself.
    return QFileDialog::getSaveFileName(parent_, "Save As", QString(), QString::fromStdString(QtFilter(filter)),
                                        nullptr, QFileDialog::DontConfirmOverwrite)
        .toStdString();
}

// Every message is recorded as "message" with its icon and title before it is answered; the button
// set only decides the answer when the queue is empty: Ok for Ok and OkCancel, Yes for YesNo and
// YesNoCancel.
PromptAnswer ScriptedPrompts::ShowTitled(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                         const std::string& title) {
    asked.push_back({"message", text, icon, title});
    if (!answers.empty()) {
        const PromptAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == PromptButtons::Ok || buttons == PromptButtons::OkCancel ? PromptAnswer::Ok
                                                                              : PromptAnswer::Yes;
}

// The question is recorded before whileDialogShows runs, so the hook already sees it in `asked`.
std::string ScriptedPrompts::NextFile(const char* kind, const std::string& filter) {
    asked.push_back({kind, filter, PromptIcon::None, {}});
    if (whileDialogShows) whileDialogShows();
    if (files.empty()) return {};
    std::string f = files.front();
    files.pop_front();
    return f;
}

std::string ScriptedPrompts::OpenFile(const std::string& filter) { return NextFile("open", filter); }

std::string ScriptedPrompts::SaveFile(const std::string& filter) { return NextFile("save", filter); }

// Counts exact matches of the text across every kind of question, so a dialog filter equal to the
// text counts too.
int ScriptedPrompts::Count(const std::string& text) const {
    int n = 0;
    for (const Question& q : asked) n += q.text == text;
    return n;
}

}  // namespace dw
