#pragma once

#include "framework/files/KelEIData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GM::Common {

class GameExtTable;

// One row of the cookie catalogue ("cookie_dat"): a cookie template, its kind, its price and the
// supply group it is drawn from.
struct CookieRow {
    static constexpr const char* TableName = "cookie_dat";

    std::string prefab; // the template name; "" for an empty row
    int type = 0;       // 1 normal, 2 decorated, 3 legendary
    KelEIData price;    // kept masked, as in the table
    int group = 0;      // supply group 1-5

    // Row `row` of `table`, read by column name (a column the table lacks is logged once).
    static CookieRow Read(const GameExtTable& table, uint32_t row);
    // The first row of the registered catalogue for this template, or nothing.
    static std::optional<CookieRow> Find(const std::string& prefab);
    // Every row of the registered catalogue, in table order.
    static std::vector<CookieRow> All();
};

} // namespace GM::Common
