// Message boxes and file dialogs. Windows ask through this, so tests can
// answer every question and see what was asked.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace dw {

enum class PromptIcon { None, Information, Exclamation, Critical, Question };
enum class PromptAnswer { Ok, Yes, No, Cancel };
enum class PromptButtons { Ok, YesNo, YesNoCancel, OkCancel };

class Prompts {
public:
    virtual ~Prompts() = default;
    // A message box titled "Dotwright"; waits for the answer.
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons) {
        return ShowTitled(text, icon, buttons, "Dotwright");
    }
    // The same under a title of its own ("" for none).
    virtual PromptAnswer ShowTitled(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                    const std::string& title) = 0;
    // The open and save dialogs. The filter is "Description|pattern;pattern|...";
    // the answer is the chosen path, "" when the user cancelled.
    virtual std::string OpenFile(const std::string& filter) = 0;
    virtual std::string SaveFile(const std::string& filter) = 0;

    void Message(const std::string& text, PromptIcon icon = PromptIcon::Exclamation) {
        Show(text, icon, PromptButtons::Ok);
    }
};

// The desktop's own message boxes and file dialogs.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    PromptAnswer ShowTitled(const std::string& text, PromptIcon icon, PromptButtons buttons,
                            const std::string& title) override;
    std::string OpenFile(const std::string& filter) override;
    std::string SaveFile(const std::string& filter) override;

    // "Desc|*.a;*.b|All|*.*" as a Qt name filter "Desc (*.a *.b);;All (*)".
    static std::string QtFilter(const std::string& filter);

private:
    QWidget* parent_;
};

// Answers from a script, and a record of every question, for tests.
class ScriptedPrompts : public Prompts {
public:
    struct Question {
        std::string kind;  // "message", "open", "save"
        std::string text;  // the message, or the dialog's filter
        PromptIcon icon = PromptIcon::None;
        std::string title;  // a message box's title
    };

    PromptAnswer ShowTitled(const std::string& text, PromptIcon icon, PromptButtons buttons,
                            const std::string& title) override;
    std::string OpenFile(const std::string& filter) override;
    std::string SaveFile(const std::string& filter) override;

    // Answers used in order; with none left a message box gets its first
    // button (Ok or Yes) and a file dialog is cancelled.
    std::deque<PromptAnswer> answers;
    std::deque<std::string> files;
    std::vector<Question> asked;
    // Runs while a file dialog is up: what the desktop does meanwhile, such
    // as the dialog taking the keyboard from the box that had it.
    std::function<void()> whileDialogShows;

    int Count(const std::string& text) const;

private:
    // Records the dialog and gives the next scripted file, "" when none is left.
    std::string NextFile(const char* kind, const std::string& filter);
};

}  // namespace dw
