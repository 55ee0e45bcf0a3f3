#pragma once

#include "solver/LocaleFormat.h"

// The separators of the system locale and the local time now, for the core.
quillmar::TLocaleFormat SystemLocaleFormat();
quillmar::TLocalDateTime LocalNow();
