/*
 * Lists parts in first-met order, with one identity set serving parts, instances and assemblies
 * alike.
 */
#include <IFCWG_PartCollector.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>

namespace mirol {
namespace internal {

// Part collection

PartCollector::PartCollector() : mySeen (8)
{
  mySeen.max_load_factor (1.0f);
}

PartCollector::~PartCollector() = default;

void PartCollector::Visit (const ModelData_Part& thePart)
{
  // Since mySeen is kept when TakeParts empties the list, a part already taken is not listed
  // again.
  if (mySeen.insert (thePart).second) {
    myParts.push_back (thePart);
  }
}

bool PartCollector::VisitEnter (const ModelData_Instance& theInstance)
{
  return mySeen.insert (theInstance).second;
}

bool PartCollector::VisitEnter (const ModelData_Assembly& theAssembly)
{
  return mySeen.insert (theAssembly).second;
}

}
}
