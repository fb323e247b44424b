/*
 * Measures parsing and writing CSV text held in memory, so no file access enters the figures. Both
 * benchmarks draw on the same generated rows. The reading one first turns them into text with the
 * writer, outside the timed loop, so the reader parses exactly what the writer produces.
 */
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "csv/CsvReader.h"
#include "csv/CsvWriter.h"

namespace {

using Tarnwick::Csv::CsvReader;
using Tarnwick::Csv::CsvWriter;

// Rows of ten columns, every fourth value quoted with a comma, a quote and a line break.
std::vector<std::vector<std::string>> MakeRows(int count) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < count; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < 10; ++c) {
            std::string value = "value " + std::to_string(r) + "-" + std::to_string(c);
            // Columns 0, 4 and 8 take this suffix, so three of the ten fields in a row need
            // quoting and the rest stay plain.
            if (c % 4 == 0) value += ", with \"quotes\"\nand a line";
            row.push_back(value);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string MakeText(int count) {
    std::ostringstream out;
    CsvWriter writer(out);
    for (const auto& row : MakeRows(count))
        writer.WriteRow(row);
    // The text is copied out only after Dispose, so the copy includes anything written by that
    // call.
    writer.Dispose();
    return out.str();
}

void BM_ReadRows(benchmark::State& state) {
    const std::string text = MakeText(static_cast<int>(state.range(0)));
    std::vector<std::string> columns;
    for (auto _ : state) {
        // Each pass needs a new stream because the previous one was read to its end. Building it
        // copies the whole text, and that copy is timed too.
        std::istringstream in(text);
        CsvReader reader(in);
        int rows = 0;
        while (reader.ReadRow(columns))
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadRows)->Arg(1000)->Arg(10000);

void BM_WriteRows(benchmark::State& state) {
    const auto rows = MakeRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ostringstream out;
        CsvWriter writer(out);
        for (const auto& row : rows)
            writer.WriteRow(row);
        writer.Dispose();
        // str() copies the complete output, so one copy of the text is part of each timed pass.
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteRows)->Arg(1000)->Arg(10000);

}  // namespace
