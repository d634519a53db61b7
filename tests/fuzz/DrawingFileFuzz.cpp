// The drawing file reader, on a file: any file gives either a page no larger
// than a drawing file's page or a failure with a short, printable reason (a
// value it quotes has its control characters escaped; TooLarge for every
// file of more than kMaxDrawingFileBytes); a page read is saved and read back
// with the same bounds and cells (values below 1 saved as 0).
#include "FuzzSupport.h"
#include "documents/core/DrawingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    const DrawingFileRead read = ReadDrawingFile(fuzz::ScratchFile("page.dwr", fuzz::Bytes(data, size)));
    if (size > kMaxDrawingFileBytes) DW_FUZZ_CHECK(read.Status.Error == FileError::TooLarge);
    if (!read.Status.Ok()) {
        DW_FUZZ_CHECK(read.PageDots.Empty());
        DW_FUZZ_CHECK(!read.Status.Reason.empty() && read.Status.Reason.size() <= 200);
        for (const char c : read.Status.Reason)
            DW_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
        return 0;
    }
    const DotGrid& page = read.PageDots;
    DW_FUZZ_CHECK(!page.Empty() && page.MaxX() <= kMaxDrawingIndex && page.MaxY() <= kMaxDrawingIndex);
    for (const char* spacing : {"2.5mm", ""}) {
        const auto bytes = DrawingFileBytes(page, spacing);
        DW_FUZZ_CHECK(bytes.has_value());
        DW_FUZZ_CHECK(bytes->size() <= kMaxDrawingFileBytes);
        const DrawingFileRead again = DrawingFileFromBytes(*bytes);
        DW_FUZZ_CHECK(again.Status.Ok());
        DW_FUZZ_CHECK(again.PageDots.Width() == page.Width() && again.PageDots.Height() == page.Height());
        for (size_t k = 0; k < page.Cells().size(); ++k) {
            const Cell saved = page.Cells()[k] < 1 ? 0 : page.Cells()[k];
            DW_FUZZ_CHECK(again.PageDots.Cells()[k] == saved);
        }
    }
    return 0;
}
