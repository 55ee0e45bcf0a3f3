// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

// Makes a screen reader see the controls whose own accessible interfaces hide what they hold
// or misname it: the tab control's pages, a combo box's label. Once for the program; every
// control made by Make() asks for it, so no window has to.
void InstallAccessible();

// Installs a factory of accessible interfaces once, however often asked; the last installed
// is asked first.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// What a screen reader says of a control: its name and, unless empty, its description. The
// edit line and the list of a combo box, which take its focus in turn, say its name too. Every
// window names its controls through this, in the interface's language.
void NameForReader(QWidget* control, const QString& name, const QString& description = {});
