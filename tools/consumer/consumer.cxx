// mirol-consumer FILE: reads an IFC file, transfers it into a BIM model and prints the number
// of its geometry elements; exit status 0 when there is at least one.
#include <IFC_Reader.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMElementVisitor.hxx>

#include <cstdio>

namespace {

class ElementCounter : public mirol::ModelData_BIMElementVisitor<ElementCounter>
{
public:
  void VisitElement (const mirol::ModelData_BIMGeometryElement&, const char*) { ++myCount; }

  unsigned long Count() const noexcept { return myCount; }

private:
  unsigned long myCount = 0;
};

}

int main (int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf (stderr, "usage: mirol-consumer FILE\n");
    return 2;
  }
  mirol::IFC_Reader aReader;
  mirol::ModelData_BIMModel aModel;
  if (!aReader.ReadFile (mirol::Base_UTF16String (argv[1])) || !aReader.Transfer (aModel)) {
    std::fprintf (stderr, "mirol-consumer: cannot read or convert %s\n", argv[1]);
    return 1;
  }
  ElementCounter aCounter;
  aModel.Accept (aCounter);
  std::printf ("elements: %lu\n", aCounter.Count());
  return aCounter.Count() > 0 ? 0 : 1;
}
