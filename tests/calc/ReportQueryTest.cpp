#include "common/TestUtils.h"
