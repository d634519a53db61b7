#include <gtest/gtest.h>

#include <Qt>

#include "app/core/KeyCodes.h"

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

}  // namespace
}  // namespace dw
