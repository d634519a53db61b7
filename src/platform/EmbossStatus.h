// What a print road reports of a job handed to an embosser or a printer.
#pragma once

#include <string>
#include <utility>

namespace dw {

// The outcome of sending to the embosser; message is for the user when it
// failed.
struct EmbossStatus {
    bool ok = false;
    std::string message;

    static EmbossStatus Success() { return {true, {}}; }
    static EmbossStatus Failure(std::string text) { return {false, std::move(text)}; }
};

// The message of the raw and printer roads when no installed printer has the
// chosen name.
inline constexpr const char* kPrinterNameNotRecognized = "The Printer Name wasn't recognized.";

}  // namespace dw
