// brlkey.tbl: any file, of any size, gives the table of the first 64
// characters of its first line (which ends at the first CR or LF), or says
// that line is too short.
#include "FuzzSupport.h"
#include "text/core/BrailleKeyTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    const std::string_view bytes = fuzz::Bytes(data, size);
    BrailleKeyTable table{};
    const KeyTableStatus status = ReadBrailleKeyTable(fuzz::ScratchFile(kBrailleKeyTableFile, bytes), &table);
    const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (line.size() < table.size()) {
        DW_FUZZ_CHECK(status == KeyTableStatus::TooShort);
    } else {
        DW_FUZZ_CHECK(status == KeyTableStatus::Ok);
        for (size_t k = 0; k < table.size(); ++k) DW_FUZZ_CHECK(table[k] == static_cast<uint8_t>(line[k]));
    }
    return 0;
}
