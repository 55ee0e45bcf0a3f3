#include "UShema.h"

TForm3::TForm3(const TAppState& state, QWidget* owner) : QWidget(owner, Qt::Window), state_(state)
{
}
