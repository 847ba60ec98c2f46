#include "NetworkManager.h"
