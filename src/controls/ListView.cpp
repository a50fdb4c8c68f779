/*
 * Gives the list view its behaviour: SetRows replaces every row at once and notifies a Value
 * change only when the rows differ, and Property builds the trace's texts with Joined.
 */
#include "controls/ListView.h"

namespace corvane {
namespace {

// The separator goes only between items: "a", "b", "c" with "|" give "a|b|c"; one item gives
// itself, and none gives an empty string.
std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        joined += (i == 0 ? std::string_view() : separator);
        joined += texts[i];
    }
    return joined;
}

}  // namespace

ListView::ListView(Form& form, std::string name, std::vector<ListColumn> columns)
    : Control(form, std::move(name)), columns_(std::move(columns)) {
    SetBackColour(Colours::White);
}

void ListView::SetRows(std::vector<Row> rows) {
    if (rows_ != rows) {
        rows_ = std::move(rows);
        Notify(ControlChange::Value);
    }
}

std::optional<std::string> ListView::Property(ControlChange property) const {
    if (property == ControlChange::Caption) {
        std::vector<std::string> headers;
        for (const ListColumn& column : columns_) {
            headers.push_back(column.header);
        }
        return Joined(headers, "|");
    }
    if (property == ControlChange::Value) {
        std::vector<std::string> rows;
        for (const Row& row : rows_) {
            rows.push_back(Joined(row, "|"));
        }
        return Joined(rows, ";");
    }
    return Control::Property(property);
}

}  // namespace corvane
