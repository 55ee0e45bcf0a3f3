// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "solver/SeriesRun.h"
#include "tables/Ulangs.h"

class QWidget;

// Tooltips in the current language: what a control is and its unit, and under a number
// field how numbers are typed. Each window passes pointers to its own controls: none is
// looked up by its object name.
void ShowTip(QWidget* control, const std::string& text, bool number, const quillmar::TLang& lang);
// The series dialog's quantity box, from, to, step, Run and Close, in that order; field: the
// quantity the series varies, whose unit its from, to and step are in.
void ShowSeriesTips(const std::array<QWidget*, 6>& controls, const quillmar::TLang& lang,
                    quillmar::TSeriesField field);
