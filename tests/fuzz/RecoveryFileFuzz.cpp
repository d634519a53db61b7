// The start-up restore: recover.vim read for a page of the size the first
// four bytes give (1 to 1000 dots each way) and pasted onto the new blank
// page as start-up pastes it. The restored page keeps at least the page's
// size and never grows past the largest cut-out; written again as the
// recovery file (a crash right after) and restored, it comes back the same.
#include "FuzzSupport.h"
#include "documents/core/BrailleGraphicFile.h"
#include "page/core/PageOfDots.h"
#include "page/core/UndoHistory.h"
#include "tools/core/DotClipboard.h"

namespace {

// The page of a start: a blank page of the size, then the restore pasted at
// the first cell in view. Empty when there was nothing to restore.
dw::DotGrid Start(int width, int height) {
    using namespace dw;
    // The new page; its undo copies play no part in the restore.
    PageOfDots page;
    page.PageDots = DotGrid(width, height);
    const CutoutRead read = ReadRecoveryFile(RecoveryState{fuzz::ScratchFolder()}, width, height);
    if (!read.Status.Ok()) return {};
    SelectionState selection;
    DotClipboard clipboard;
    clipboard.ClipboardDots = read.ClipboardDots;
    PasteClipboard(page, selection, clipboard, 0, 0, 1);
    DW_FUZZ_CHECK(page.PageDots == read.ClipboardDots);
    return page.PageDots;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    if (size < 4) return 0;
    const int width = (data[0] << 8 | data[1]) % kMaxPageDots + 1;
    const int height = (data[2] << 8 | data[3]) % kMaxPageDots + 1;
    fuzz::ScratchFile(kRecoveryFileName, fuzz::Bytes(data + 4, size - 4));
    const DotGrid first = Start(width, height);
    if (first.Empty()) return 0;
    DW_FUZZ_CHECK(first.Width() >= width && first.Height() >= height);
    DW_FUZZ_CHECK(first.Width() <= kMaxCutoutWidth && first.Height() <= kMaxCutoutHeight);
    DW_FUZZ_CHECK(WriteRecoveryFile(RecoveryState{fuzz::ScratchFolder()}, first, (data[0] & 1) != 0));
    DW_FUZZ_CHECK(Start(width, height) == first);
    return 0;
}
