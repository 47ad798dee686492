// Low.
#include "Partner/Partner.h"
