// Key-value store: reading records from any bytes; what it holds must save and read back the same.
#include "framework/files/KelKeyValueStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KelKeyValueStore store;
    store.LoadBytes(std::span(data, size));
    std::vector<uint8_t> saved;
    // The int and bool reads run on entries of every type and their results are dropped; they only
    // exercise the conversions.
    for (const KeyValueData& entry : store.Entries()) {
        (void)entry.GetValueInt();
        (void)entry.GetValueBool();
        std::vector<uint8_t> record = entry.GetByte();
        // Records are joined in entry order, so the second load can be compared index by index.
        saved.insert(saved.end(), record.begin(), record.end());
    }
    KelKeyValueStore again;
    again.LoadBytes(saved);
    // Sizes are compared first because the loop below indexes both lists with the first one's
    // count.
    if (again.Entries().size() != store.Entries().size()) std::abort();
    for (size_t i = 0; i < store.Entries().size(); ++i)
        if (again.Entries()[i].GetValueString() != store.Entries()[i].GetValueString() ||
            again.Entries()[i].Type() != store.Entries()[i].Type())
            std::abort();
    return 0;
}
