/*
 * Holds the equation editor's key pad as one table built on first use, plus two rules for the
 * equation's text. UpperCase maps a typed character to its single upper-case form.
 * InsertImplicitMultiplication adds "*" where an upper-case X follows a digit, so text not yet
 * upper-cased gets no star.
 */
#include "charts/core/EquationText.h"

#include <QChar>
#include <QString>

namespace dw {

// Entries follow KeyPadKey's field order: name, row, column, caption, tooltip, token, face, font,
// accessible name. Keys are listed row by row, five to each of the eight rows, while the Command
// numbers follow no grid order. A key's place therefore comes from its Row and Column, not its
// name.
const std::array<KeyPadKey, kKeyPadKeys>& KeyPad() {
    using F = KeyFace;
    using T = KeyFont;
    // The function-local static is built once, on the first call, so every caller shares one
    // array. Fewer than forty entries would still compile, leaving the last keys with null strings
    // and row 0.
    static const std::array<KeyPadKey, kKeyPadKeys> keys = {{
        {"Command23", 1, 1, "sin", "sine of x", "SIN(", F::Caption, T::Function, "sin"},
        {"Command24", 1, 2, "cos", "cosine of x", "COS(", F::Caption, T::Function, "cos"},
        {"Command25", 1, 3, "tan", "tangent of x", "TAN(", F::Caption, T::Function, "tan"},
        {"Command30", 1, 4, "log", "log base 10 of x", "LOG(", F::Caption, T::Function, "log"},
        {"Command31", 1, 5, "ln", "natural log (log base e) of x", "LN(", F::Caption, T::Function, "ln"},
        // The only function key without its opening parenthesis.
        {"Command21", 2, 1, "sin-\u00b9", "inverse sine of x", "ARCSIN", F::Caption, T::Default, "inverse sine"},
        {"Command28", 2, 2, "cos-\u00b9", "inverse cosine of x", "ARCCOS(", F::Caption, T::Default,
         "inverse cosine"},
        {"Command29", 2, 3, "tan-\u00b9", "inverse tangent of x", "ARCTAN(", F::Caption, T::Default,
         "inverse tangent"},
        {"Command32", 2, 4, "X^", "x raised to the power of next variable", "^", F::Caption, T::Default, "power"},
        {"Command33", 2, 5, "", "nth root of x", "$", F::NthRoot, T::Default, "nth root of x"},
        {"Command34", 3, 1, "", "", "CSC(", F::Cosecant, T::Default, "cosecant"},
        {"Command35", 3, 2, "", "", "SEC(", F::Secant, T::Default, "secant"},
        {"Command36", 3, 3, "", "", "COT(", F::Cotangent, T::Default, "cotangent"},
        {"Command37", 3, 4, "Exp", "e to the x power", "Exp(", F::Caption, T::Default, "Exp"},
        {"Command38", 3, 5, "\u03c0", "Pi", "PI", F::Caption, T::Large, "Pi"},
        {"Command39", 4, 1, "DTR", "x converted from degrees to radians DTR(X)", "DTR", F::Caption, T::Default,
         "DTR"},
        {"Command40", 4, 2, "RTD", "x converted from radians to degrees RTD(X)", "RTD", F::Caption, T::Default,
         "RTD"},
        {"Command41", 4, 3, "INT", "returns the integer of a divided by b", "\\", F::Caption, T::Default, "INT"},
        {"Command42", 4, 4, "MOD", "returns the remainder of a divided by b", "%", F::Caption, T::Default, "MOD"},
        {"Command43", 4, 5, "RND", "", "RND(", F::Caption, T::Default, "RND"},
        {"Command4", 5, 1, "7", "", "7", F::Caption, T::Digit, "7"},
        {"Command3", 5, 2, "8", "", "8", F::Caption, T::Digit, "8"},
        {"Command6", 5, 3, "9", "", "9", F::Caption, T::Digit, "9"},
        {"Command26", 5, 4, "X\u00b2", "x squared", "^2", F::Caption, T::Digit, "x squared"},
        {"Command22", 5, 5, "", "square root of x", "2$", F::SquareRoot, T::Default, "square root of x"},
        {"Command10", 6, 1, "4", "", "4", F::Caption, T::Digit, "4"},
        {"Command9", 6, 2, "5", "", "5", F::Caption, T::Digit, "5"},
        {"Command8", 6, 3, "6", "", "6", F::Caption, T::Digit, "6"},
        {"Command5", 6, 4, "(", "", "(", F::Caption, T::Digit, "opening parenthesis"},
        {"Command7", 6, 5, ")", "", ")", F::Caption, T::Digit, "closing parenthesis"},
        {"Command15", 7, 1, "1", "", "1", F::Caption, T::Digit, "1"},
        {"Command14", 7, 2, "2", "", "2", F::Caption, T::Digit, "2"},
        {"Command13", 7, 3, "3", "", "3", F::Caption, T::Digit, "3"},
        // The multiplication key is captioned with the letter X.
        {"Command11", 7, 4, "X", "", "*", F::Caption, T::Digit, "times"},
        {"Command12", 7, 5, "\u00f7", "", "/", F::Caption, T::Large, "divided by"},
        {"Command18", 8, 1, "0", "", "0", F::Caption, T::Digit, "0"},
        {"Command19", 8, 2, ".", "", ".", F::Caption, T::Point, "point"},
        {"Command20", 8, 3, "SGN", "", "SGN(", F::Caption, T::Default, "SGN"},
        {"Command16", 8, 4, "+", "", "+", F::Caption, T::PlusMinus, "plus"},
        {"Command17", 8, 5, "-", "", "-", F::Caption, T::PlusMinus, "minus"},
    }};
    return keys;
}

// Works on a single UTF-16 unit. When toUpper turns one character into several, as a sharp s
// becomes "SS", the typed code is kept.
char16_t UpperCase(char16_t code) {
    const QString upper = QString(QChar(code)).toUpper();
    return upper.size() == 1 ? upper[0].unicode() : code;
}

// Trace "2X^2+10X": only the first 2 and the 0 are followed by X, giving "2*X^2+10*X". "2 X" and
// "2(X)" stay unchanged. At most every other character gains a star, so reserving half again
// avoids regrowth.
std::string InsertImplicitMultiplication(std::string_view equation) {
    std::string out;
    out.reserve(equation.size() + equation.size() / 2);
    for (size_t i = 0; i < equation.size(); ++i) {
        out += equation[i];
        const bool digit = equation[i] >= '0' && equation[i] <= '9';
        // The bounds check keeps the look-ahead inside the view, and a trailing digit gets no
        // star.
        if (digit && i + 1 < equation.size() && equation[i + 1] == 'X') out += '*';
    }
    return out;
}

}  // namespace dw
