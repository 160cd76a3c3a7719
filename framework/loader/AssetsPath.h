#pragma once
// The framework's resource paths (AssetsPath::Toast, ...), kept beside the loader that reads them.
#include "framework/tables/AssetsPathNames.h"
