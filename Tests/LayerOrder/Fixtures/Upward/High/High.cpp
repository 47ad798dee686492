// High.
#include "Low/Low.h"
#include "Partner/Partner.h"
