/*
 * Qt::Window makes this a separate window despite its parent.
 */
#include "UGraph.h"

TForm2::TForm2(TAppState& state, FileChooser& chooser, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state), chooser_(chooser)
{
}
