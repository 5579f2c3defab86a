/*
 * Collects benchmark figures by row and contender and prints them together at the end. add and
 * note both reach their cell through one lookup, which creates the row, the column and the cell on
 * first use, so the order of the first calls is the order of the printed table. print then reads
 * the cells without changing them and works out the ratios as it goes. A missing figure is kept as
 * NaN, which passes through the division and leaves the ratio blank.
 */
#pragma once

// A table of medians, one row per case and one column per contender, with
// the ratios of the program's figure to each other contender's; printed as
// Markdown, for the notes. A cell holds a figure, a note ("no reader") or
// nothing (the contender has no part in that row).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace screen_bench {

class ComparisonTable {
public:
    ComparisonTable(std::string title, std::string mine) : title_(std::move(title)), mine_(std::move(mine)) {}

    // A second figure for the same cell replaces the first. If the cell also has a note, the note
    // is printed, but the figure still counts in the ratios.
    void add(const std::string& row, const std::string& contender, double value) { cell(row, contender).value = value; }
    void note(const std::string& row, const std::string& contender, const std::string& text)
    {
        cell(row, contender).text = text;
    }

    void print() const
    {
        if (rows_.empty())
            return;
        std::printf("\n%s\n\n| case |", title_.c_str());
        for (const std::string& column : columns_)
            std::printf(" %s |", column.c_str());
        for (const std::string& column : otherColumns())
            std::printf(" %s/%s |", mine_.c_str(), column.c_str());
        std::printf("\n|---|");
        // One right-aligned mark per figure and ratio column; the count must match the header
        // written above, or Markdown does not see a table.
        for (std::size_t i = 0; i < columns_.size() + otherColumns().size(); ++i)
            std::printf("---:|");
        std::printf("\n");
        for (const auto& [name, cells] : rows_) {
            std::printf("| %s |", name.c_str());
            for (const std::string& column : columns_)
                std::printf(" %s |", text(cells, column).c_str());
            for (const std::string& column : otherColumns()) {
                // Below 1 the program's figure is the smaller: 50 against 100 prints 0.50. A
                // missing cell gives NaN and a zero divisor gives infinity or NaN, all caught by
                // the test that follows.
                const double ratio = value(cells, mine_) / value(cells, column);
                // The blank format has no conversion, and printf ignores the surplus argument.
                std::printf(std::isfinite(ratio) ? " %.2f |" : " |", ratio);
            }
            std::printf("\n");
        }
    }

private:
    struct Cell {
        // NaN stands for no figure, so that a measured 0 remains a figure.
        double value = std::nan("");
        std::string text;
    };
    using Cells = std::map<std::string, Cell>;

    // The reference points into rows_, which later calls may grow; the callers use it at once.
    Cell& cell(const std::string& row, const std::string& contender)
    {
        if (std::find(columns_.begin(), columns_.end(), contender) == columns_.end())
            columns_.push_back(contender);
        auto found = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r.first == row; });
        if (found == rows_.end())
            found = rows_.insert(rows_.end(), {row, {}});
        return found->second[contender];
    }

    // When the program itself has no column, every column is returned and the ratios print blank.
    std::vector<std::string> otherColumns() const
    {
        std::vector<std::string> others;
        std::copy_if(columns_.begin(), columns_.end(), std::back_inserter(others),
                     [&](const std::string& column) { return column != mine_; });
        return others;
    }

    static double value(const Cells& cells, const std::string& column)
    {
        const auto found = cells.find(column);
        return found == cells.end() ? std::nan("") : found->second.value;
    }

    // The order of the tests matters: no cell is blank, a note wins over any figure, and a cell
    // holding neither a note nor a finite figure reads "failed".
    static std::string text(const Cells& cells, const std::string& column)
    {
        const auto found = cells.find(column);
        if (found == cells.end())
            return "";
        if (!found->second.text.empty())
            return found->second.text;
        if (!std::isfinite(found->second.value))
            return "failed";
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", found->second.value);
        return figure;
    }

    std::string title_;
    std::string mine_;
    std::vector<std::string> columns_;
    // A vector keeps the rows in order of first use, which a map would sort by name.
    std::vector<std::pair<std::string, Cells>> rows_;
};

} // namespace screen_bench
