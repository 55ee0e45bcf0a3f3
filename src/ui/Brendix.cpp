/*
 * Holds the shared state and chooser; the other windows arrive later through Attach.
 */
#include "Brendix.h"

TForm1::TForm1(TAppState& state, FileChooser& chooser, QWidget* parent)
    : QWidget(parent), state_(state), chooser_(chooser)
{
}

void TForm1::Attach(TForm2* graph, TForm3* scheme)
{
    graph_ = graph;
    scheme_ = scheme;
}
