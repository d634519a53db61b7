// The cut-out reader, on a file: any file gives a dot clipboard no larger
// than the largest page writes, or a failure (TooLarge, and so for every file
// of more than kMaxCutoutFileBytes); a clipboard read is saved as a cut-out
// (with either header) and read back as the same cells.
#include "FuzzSupport.h"
#include "documents/core/BrailleGraphicFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    const CutoutRead read = ReadCutoutFile(fuzz::ScratchFile("cutout.vim", fuzz::Bytes(data, size)));
    if (size > kMaxCutoutFileBytes) DW_FUZZ_CHECK(!read.Status.Ok());
    if (!read.Status.Ok()) {
        DW_FUZZ_CHECK(read.Status.Error == FileError::TooLarge);
        DW_FUZZ_CHECK(read.ClipboardDots.Empty());
        return 0;
    }
    const DotGrid& dots = read.ClipboardDots;
    DW_FUZZ_CHECK(!dots.Empty());
    DW_FUZZ_CHECK(dots.Width() <= kMaxCutoutWidth && dots.Height() <= kMaxCutoutHeight);
    for (const Cell cell : dots.Cells()) DW_FUZZ_CHECK(cell == 0 || cell == 1);
    // The saved file pads the clipboard out to whole cells (only the single
    // empty cell of a file without text rows needs it).
    DotGrid padded((dots.Width() + 1) / 2 * 2, (dots.Height() + 2) / 3 * 3);
    for (int x = 0; x < dots.Width(); ++x)
        for (int y = 0; y < dots.Height(); ++y) padded.At(x, y) = dots.At(x, y);
    for (const bool version106 : {false, true}) {
        const std::string saved = CutoutBytes(dots, version106);
        DW_FUZZ_CHECK(saved.size() <= kMaxCutoutFileBytes);
        const CutoutRead again = CutoutFromBytes(saved);
        DW_FUZZ_CHECK(again.Status.Ok());
        DW_FUZZ_CHECK(again.ClipboardDots == padded);
    }
    return 0;
}
