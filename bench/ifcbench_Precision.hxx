// The fuzzy value that the ifcbench geometry commands give an item's generator.
#ifndef ifcbench_Precision_HeaderFile
#define ifcbench_Precision_HeaderFile

#include <IFCSchema_IfcGeometricRepresentationSubContext.hxx>
#include <IFCSchema_IfcRepresentationContext.hxx>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <algorithm>
#include <cmath>

//! The precision of a representation context: its own, else its parent's (sub-contexts),
//! else 1e-7; never below 1e-7.
inline double IfcbenchPrecision (const boost::intrusive_ptr<mirol::internal::IFCSchema_IfcRepresentationContext>& theContext)
{
  using namespace mirol::internal;
  double aPrecision = 1e-7;
  if (const auto* aGeometric = dynamic_cast<const IFCSchema_IfcGeometricRepresentationContext*> (theContext.get())) {
    if (aGeometric->Precision) {
      aPrecision = *aGeometric->Precision;
    } else if (const auto* aSub = dynamic_cast<const IFCSchema_IfcGeometricRepresentationSubContext*> (aGeometric)) {
      if (aSub->ParentContext && aSub->ParentContext->Precision) {
        aPrecision = *aSub->ParentContext->Precision;
      }
    }
  }
  return std::isfinite (aPrecision) ? std::max (1e-7, aPrecision) : 1e-7;
}

#endif
