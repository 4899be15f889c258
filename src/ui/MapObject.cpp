#include "ui/MapObject.h"
