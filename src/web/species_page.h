#pragma once
// The pages of one species: everything the four screen pages show (names
// with their countries, botanical names with families, growth areas, every
// property, the applications as the grid of the data sheet) and its CITES
// status; the species most like it; its data sheet as a PDF.
#include <cstdint>
#include <filesystem>

#include "cli/species.h"
#include "web/answer.h"

WebAnswer SpeciesPage(int32_t number, const HandbookExtras& extras);
WebAnswer SimilarPage(int32_t number);
// The PDF is made in workDir and removed again once read.
WebAnswer SheetPage(int32_t number, const std::filesystem::path& work_dir);
