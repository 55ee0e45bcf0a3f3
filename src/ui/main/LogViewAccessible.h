// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TLogView;

// Makes a screen reader see the log as read-only multi-line text it can read line by line,
// with the cursor and the selection; once for the program, from the first log made.
void InstallLogViewAccessible();
// Tells a screen reader where the log's cursor went, when one listens.
void TellLogCursor(TLogView* view);
