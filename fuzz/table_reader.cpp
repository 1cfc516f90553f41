// Table reader: any bytes make some table, never a read outside them.
#include "game/common/GameExtTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GM::Common::GameExtTable table("fuzz");
    table.MakeTable(std::span(data, size));
    for (const auto& column : table.Columns())
        for (uint32_t r = 0; r <= table.GetRowCount(); ++r) {
            (void)table.GetInt(column.GetName(), r);
            (void)table.GetStr(column.GetName(), r);
        }
    return 0;
}
