// The closing template list List1 and the closing journal list List2.
#include "closing/form34.h"

namespace zorv {

void Form34::FillClosingTemplateList() {}
void Form34::FillClosingJournalList() {}

}  // namespace zorv
