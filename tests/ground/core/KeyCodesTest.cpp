#include <gtest/gtest.h>

#include <Qt>

#include "ground/core/KeyCodes.h"

namespace dw {
namespace {

TEST(KeyCodes, EveryQtKeyMapsThroughTheOneTable) {
    const struct {
        int qtKey;
        int code;
    } cases[] = {
        {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},     {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},     {Qt::Key_Left, 37},    {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},      {Qt::Key_Delete, 46},  {Qt::Key_A, 65},      {Qt::Key_Z, 90},
        {Qt::Key_0, 48},         {Qt::Key_9, 57},
        // Not in the table: nothing acts on them, least of all as Delete (46)
        // or an arrow, whose codes their low bytes would otherwise give.
        {Qt::Key_Period, 0},     {Qt::Key_Greater, 0},  {Qt::Key_F1, 0},      {Qt::Key_Home, 0},
        {Qt::Key_Meta, 0},       {Qt::Key_Agrave, 0},   {Qt::Key_unknown, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromQt(c.qtKey), c.code) << std::hex << c.qtKey;
}

TEST(KeyCodes, KeyPressesTypeTheCharactersTheKeyHandlersExpect) {
    const struct {
        int qtKey;
        int shift;
        std::u32string text;  // what the desktop put in the event
        std::u32string typed;
    } cases[] = {
        {Qt::Key_A, 0, U"a", U"a"},
        {Qt::Key_A, 1, U"A", U"A"},
        {Qt::Key_Eacute, 0, U"\u00e9", U"\u00e9"},
        // The desktop gives these control characters only sometimes.
        {Qt::Key_Backspace, 0, U"", U"\b"},
        {Qt::Key_Tab, 0, U"", U"\t"},
        {Qt::Key_Backtab, 1, U"", U"\t"},
        {Qt::Key_Return, 0, U"", U"\r"},
        {Qt::Key_Enter, 0, U"\n", U"\r"},
        {Qt::Key_Escape, 0, U"", U"\x1b"},
        {Qt::Key_A, 2, U"a", U"\x01"},
        {Qt::Key_Z, 3, U"", U"\x1a"},
        // Delete types nothing (the desktop's DEL character is not a key press).
        {Qt::Key_Delete, 0, U"\x7f", U""},
        {Qt::Key_Delete, 1, U"\x7f", U""},
        {Qt::Key_5, 2, U"5", U""},
        {Qt::Key_F, 4, U"f", U""},
        {Qt::Key_Left, 0, U"", U""},
        {Qt::Key_Shift, 1, U"", U""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyPressCodes(c.qtKey, c.shift, c.text), c.typed) << std::hex << c.qtKey << " shift " << c.shift;
    }
}

}  // namespace
}  // namespace dw
