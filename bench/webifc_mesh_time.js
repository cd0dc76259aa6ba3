// Times web-ifc's meshing of each IFC file given (one thread, as web-ifc runs in node):
// opens the model, then streams every mesh and reads each placed geometry's vertex and
// index arrays, which is where web-ifc builds its triangles. Prints one JSON line per file:
//   {"file":..,"open_seconds":..,"mesh_seconds":..,"meshes":..,"triangles":..}
// mesh_seconds is the median over --repeat N runs (default 3), each on a freshly opened model.
// Run with NODE_PATH pointing at a node_modules folder that holds web-ifc.
const WebIFC = require('web-ifc');
const fs = require('fs');

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  const api = new WebIFC.IfcAPI();
  await api.Init();
  let args = process.argv.slice(2);
  let repeat = 3;
  if (args[0] === '--repeat') {
    repeat = Math.max(1, parseInt(args[1], 10));
    args = args.slice(2);
  }
  for (const path of args) {
    const data = new Uint8Array(fs.readFileSync(path));
    const opens = [];
    const meshes = [];
    let meshCount = 0;
    let triangles = 0;
    for (let r = 0; r < repeat; ++r) {
      let t0 = process.hrtime.bigint();
      const id = api.OpenModel(data);
      let t1 = process.hrtime.bigint();
      opens.push(Number(t1 - t0) / 1e9);
      meshCount = 0;
      triangles = 0;
      t0 = process.hrtime.bigint();
      api.StreamAllMeshes(id, (mesh) => {
        ++meshCount;
        const placed = mesh.geometries;
        for (let g = 0; g < placed.size(); ++g) {
          const geometry = api.GetGeometry(id, placed.get(g).geometryExpressID);
          api.GetVertexArray(geometry.GetVertexData(), geometry.GetVertexDataSize());
          triangles += geometry.GetIndexDataSize() / 3;
          geometry.delete();
        }
      });
      t1 = process.hrtime.bigint();
      meshes.push(Number(t1 - t0) / 1e9);
      api.CloseModel(id);
    }
    console.log(JSON.stringify({file: path, open_seconds: median(opens), mesh_seconds: median(meshes),
                                meshes: meshCount, triangles: triangles}));
  }
})();
