#pragma once

#include "solver/SeriesRun.h"
#include "tables/Ulangs.h"

class QWidget;

// Tooltips in the current language: what a control is and its unit, and under a number
// field how numbers are typed. Controls are found by their form names, as the language
// switch finds them.
void ShowMainTips(QWidget* form, const quillmar::TLang& lang);
// field: the quantity the series varies, whose unit its from, to and step are in.
void ShowSeriesTips(QWidget* dialog, const quillmar::TLang& lang, quillmar::TSeriesField field);
