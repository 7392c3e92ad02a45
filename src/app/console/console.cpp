#include "app/console/console.h"
