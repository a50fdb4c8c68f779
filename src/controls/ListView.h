#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/Control.h"

// A read-only list of rows of texts under column headers, such as a log. The operator reads and
// scrolls it; nothing in it can be clicked or edited. Its columns are chosen when the window is
// designed; its rows are replaced as a whole.
//
// In the trace its "text" is the column headers and its "value" the rows, top row first: the
// cells of a row joined by "|", the rows by ";" (nothing at all for an empty list).

namespace corvane {

struct ListColumn {
    std::string header;
    std::int32_t width = 0;  // twips
};

class ListView final : public Control {
public:
    using Row = std::vector<std::string>;

    ListView(Form& form, std::string name, std::vector<ListColumn> columns);

    const std::vector<ListColumn>& Columns() const { return columns_; }
    const std::vector<Row>& Rows() const { return rows_; }
    // Shows `rows`, top first, each with one text per column.
    void SetRows(std::vector<Row> rows);

    std::optional<std::string> Property(ControlChange property) const override;

private:
    std::vector<ListColumn> columns_;
    std::vector<Row> rows_;
};

}  // namespace corvane
