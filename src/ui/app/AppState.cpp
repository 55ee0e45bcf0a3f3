// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppState.h"

// Lang() gives Russian until LangIndex is changed from 0.
TAppState::TAppState() : Langs(quillmar::FillLangs()), Materials(quillmar::FillMaterials()) {}
