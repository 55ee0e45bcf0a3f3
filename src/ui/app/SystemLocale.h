// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/GroupedNumber.h"
#include "solver/LocaleFormat.h"

// The separators of the system locale and the local time now, for the core.
quillmar::TLocaleFormat SystemLocaleFormat();
quillmar::TLocalDateTime LocalNow();
// The decimal and thousands separators the graph writes its numbers with.
quillmar::TNumberSeparators SystemNumberSeparators();
