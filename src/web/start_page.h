#pragma once
// The start page: one search box that finds species by trade, other or
// botanical name (?naam=...). One species found leads to its page.
#include "web/answer.h"

WebAnswer StartPage(const WebParams& params);
