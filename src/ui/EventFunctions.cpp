#include "ui/EventFunctions.h"
