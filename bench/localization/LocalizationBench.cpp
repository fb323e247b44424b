#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "localization/TextCase.h"

namespace {

using Hollowpine::Localization;
using Hollowpine::TextResource;

const std::filesystem::path kFolder = std::filesystem::path(LINKWELL_ASSETS_DIR) / "Localization";

// Start-up cost: reading the game's sheets from disk and building the tables.
void BM_LoadGameSheets(benchmark::State& state) {
    for (auto _ : state) {
        Localization l10n([] { return Hollowpine::ReadSheetFiles(kFolder); });
        l10n.Load();
        benchmark::DoNotOptimize(l10n.Sheet().Empty());
    }
}
BENCHMARK(BM_LoadGameSheets)->Unit(benchmark::kMicrosecond);

// A sheet the size of a large catalogue: n keys in twelve languages.
void BM_ReadLargeSheet(benchmark::State& state) {
    std::string text =
        "Key,English,Arabic,Chinese,French,German,Greek,Italian,Japanese,Korean,"
        "Portuguese,Russian,Spanish\n";
    for (int k = 0; k < state.range(0); ++k) {
        text += "PACK " + std::to_string(k);
        for (int l = 0; l < 12; ++l)
            text += ",\"Pack, number " + std::to_string(k) + "\"";
        text += '\n';
    }
    for (auto _ : state) {
        Hollowpine::TranslationSheet sheet;
        sheet.Read({"Large.csv", text});
        benchmark::DoNotOptimize(sheet.Empty());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargeSheet)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Per-frame cost of a label refresh: lookup, with and without capitalisation.
void BM_Localize(benchmark::State& state) {
    Localization l10n([] { return Hollowpine::ReadSheetFiles(kFolder); });
    l10n.Load();
    l10n.SetLanguage("Greek");
    l10n.SetCultureLocale("el");
    const bool capitalise = state.range(0) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(l10n.Localize("PopUp.PackLockedMessage", capitalise));
    }
}
BENCHMARK(BM_Localize)->Arg(0)->Arg(1);

}  // namespace
