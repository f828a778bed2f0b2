#include "setup/industry_names.h"

namespace zorv {

const IndustryColumns kIndustryColumns[kIndustryCount] = {
    {"標準", "標準勘定科目名", "標準使用"},   {"販売", "販売業勘定科目名", "販売使用"},
    {"製造", "製造業勘定科目名", "製造使用"}, {"建設", "建設業勘定科目名", "建設使用"},
    {"運送", "運送業勘定科目名", "運送使用"}, {"医療", "医療勘定科目名", "医療使用"},
    {"農業", "農業勘定科目名", "農業使用"},
};

const char* IndustryNameColumn(const Value& industry) {
    if (industry.IsNull()) return nullptr;
    // The code is compared as text, as the screen fill chooses the industry option.
    const std::string code = industry.Text();
    for (int i = 0; i < kIndustryCount; ++i)
        if (code == std::to_string(i)) return kIndustryColumns[i].nameColumn;
    return nullptr;
}

void SetIndustryName(Recordset& chart, const Value& industry, const std::string& name) {
    if (const char* column = IndustryNameColumn(industry)) chart.SetField(column, name);
}

}  // namespace zorv
