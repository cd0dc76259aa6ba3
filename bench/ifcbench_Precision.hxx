// The fuzzy value that the ifcbench geometry commands give an item's generator.
#ifndef ifcbench_Precision_HeaderFile
#define ifcbench_Precision_HeaderFile

#include <IFCG_ContextPrecision.hxx>
#include <IFCSchema_IfcRepresentationContext.hxx>

#include <boost/smart_ptr/intrusive_ptr.hpp>

//! The precision of a representation context, by the read roads' rule (IFCG_ContextPrecision).
inline double IfcbenchPrecision (const boost::intrusive_ptr<mirol::internal::IFCSchema_IfcRepresentationContext>& theContext)
{
  return mirol::internal::IFCG_ContextPrecision (theContext.get());
}

#endif
