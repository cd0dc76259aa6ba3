// mirol-ifc: runs the module's main job on one IFC file.
#include <IFCBase_Version.hxx>

#include <cstdio>

int main (int argc, char** argv)
{
  std::printf ("MirolIFC %s\n", mirol::IFCBase_Version());
  if (argc > 1) {
    std::printf ("file: %s\n", argv[1]);
  }
  return 0;
}
