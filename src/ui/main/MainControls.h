// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QRect>

#include "solver/ModeInput.h"
#include "tables/Ulangs.h"

// What the main form is made of: one row for each control, in the order they are made. The
// rows drive making the form, its texts in each language, the tooltips, the tab order, the
// fields Enter solves from and the controls held while a job goes on.

enum class TControlKind { Label, RightLabel, Edit, Choice, Button, Group, Panel, Tabs, Grid, Log };

// A text of the current language.
using TTextOf = const std::string& (*)(const quillmar::TLang& lang);

template <auto List, auto Key> const std::string& TextOf(const quillmar::TLang& lang) {
    return (lang.*List)[Key];
}

struct TMainControl {
    const char* name; // also its object name, by which tests and tools find it
    TControlKind kind;
    const char* parent; // the control it sits in; nullptr: the form
    QRect place;        // a label's size follows its text
    const char* text;   // the form's own text, shown until the language changes
    TTextOf caption;    // the text a language change gives it
    TTextOf tip;
    // The run's input the field holds; its tooltip tells how numbers are typed, and Enter in
    // it solves. The material box counts when a velocity is typed into it.
    std::string quillmar::TFieldTexts::*field;
    bool held; // while a run, a save, a read or a series goes on
    int tab;   // place in the tab order from 1; 0: none of its own
    // What a screen reader says of it where its caption does not name it (a field's label is
    // beside it, not on it), and beside its tooltip; the key that presses a button beside its
    // caption. Any of them may be left out.
    TTextOf accessName = nullptr;
    TTextOf accessDescription = nullptr;
    TTextOf accessKey = nullptr;
};

class QLineEdit;
class QWidget;
class TControlsHold;

// The main form's controls, made from the table inside the form with their tab order and
// anchors, and worked on by the table's columns.
class TMainControls {
public:
    explicit TMainControls(QWidget* form);

    template <typename T = QWidget> T* Get(const char* name) const {
        return dynamic_cast<T*>(controls_.at(name));
    }
    // What the fields hold, as a run reads them.
    quillmar::TFieldTexts FieldTexts() const;
    // Puts a run's fields back as it read them.
    void ShowFieldTexts(const quillmar::TFieldTexts& texts) const;
    // The fields' texts under their controls' names, the material's chosen row under
    // "ComboBox1/row", as an autosave keeps them; and put back, a name missing keeping its field.
    std::map<std::string, std::string> NamedTexts() const;
    void ShowNamedTexts(const std::map<std::string, std::string>& texts) const;
    // The fields read as numbers, in the form's order; with typedMaterialOnly, the material box
    // only when a velocity was typed into it.
    std::vector<QLineEdit*> NumberFields(bool typedMaterialOnly) const;
    std::vector<QLineEdit*> Edits() const;
    // The captions and tooltips in lang; a right-aligned label keeps its right edge.
    void Relabel(const quillmar::TLang& lang) const;
    // The tooltips, the names and descriptions a screen reader says and the buttons' keys.
    void ShowTips(const quillmar::TLang& lang) const;
    void Hold(TControlsHold& hold) const;

private:
    void Anchor(QWidget* form) const;

    std::map<std::string, QWidget*, std::less<>> controls_;
};
